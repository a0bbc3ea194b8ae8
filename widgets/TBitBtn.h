// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TButton.h"

// A push button with a stock picture left of its caption, the two centred
// together Spacing pixels apart. A Close button shows an open door and closes
// its window when clicked.
class TBitBtn : public TButton {
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind WRITE setKind)

public:
    enum Kind { Custom, Close };
    Q_ENUM(Kind)

    static constexpr int Spacing = 4;

    explicit TBitBtn(QWidget* parent = nullptr);

    Kind kind() const { return FKind; }
    void setKind(Kind kind);

protected:
    void PaintButton(QStylePainter& painter, const QStyleOptionButton& option) override;

private:
    void CloseWindow();

    Kind FKind = Custom;
};
