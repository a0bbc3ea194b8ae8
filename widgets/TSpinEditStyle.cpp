// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TSpinEditStyle.h"

#include <QStyleOptionComplex>

TSpinEditStyle::TSpinEditStyle(const QString& key) : QProxyStyle(key) {}

int TSpinEditStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_SpinBox_ClickAutoRepeatThreshold:
        return RepeatThreshold;
    case SH_SpinBox_ClickAutoRepeatRate:
        return RepeatRate;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QRect TSpinEditStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                     SubControl subControl, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_SpinBox || subControl != SC_SpinBoxEditField) {
        return rect;
    }
    // The line edit clips its text at its own right edge, so that edge sits TextGap pixels
    // left of the arrows whatever gap the base style leaves.
    const QRect up = QProxyStyle::subControlRect(control, option, SC_SpinBoxUp, widget);
    if (up.isValid() && up.left() > rect.left()) {
        rect.setRight(up.left() - 1 - TextGap);
    }
    return rect;
}
