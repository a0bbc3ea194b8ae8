// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

// A periodic tick on the event thread. Off until enabled; enabling it while it
// runs changes nothing, enabling it when off starts the period afresh.
class TTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(int interval READ interval WRITE setInterval)

public:
    explicit TTimer(QObject* parent = nullptr);
    ~TTimer() override;

    bool enabled() const { return FTimerId != 0; }
    // Throws std::runtime_error when the system cannot start the timer; it stays off.
    void setEnabled(bool enabled);

    int interval() const { return FInterval; }
    void setInterval(int milliseconds);

signals:
    void timeout();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void Start();
    void Stop();

    int FInterval = 1000;
    int FTimerId = 0;
};
