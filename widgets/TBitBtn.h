#pragma once

#include <QPushButton>

// A push button with a stock picture left of its caption. A Close button shows
// an open door and closes its window when clicked.
class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind WRITE setKind)

public:
    enum Kind { Custom, Close };
    Q_ENUM(Kind)

    explicit TBitBtn(QWidget* parent = nullptr);

    Kind kind() const { return FKind; }
    void setKind(Kind kind);

private:
    void CloseWindow();

    Kind FKind = Custom;
};
