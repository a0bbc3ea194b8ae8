#pragma once
#include <QAbstractSpinBox>
#include <QLineEdit>
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
public:
    explicit TSpinEdit(QWidget* parent = nullptr) : QAbstractSpinBox(parent) { lineEdit()->setText("0"); }
    int minValue() const { return 0; } void setMinValue(int) {}
    int maxValue() const { return 0; } void setMaxValue(int) {}
    int increment() const { return 0; } void setIncrement(int) {}
    int value() const { return v; }
    void setValue(int x) { if (x == v) return; v = x; lineEdit()->setText(QString::number(x)); emit valueChanged(x); }
signals:
    void valueChanged(int value);
    void beeped();
private: int v = 0;
};
