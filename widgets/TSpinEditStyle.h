// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QProxyStyle>

// The look of the application style with the number box's own timing and text field:
// arrows repeat after 400 ms, then every 100 ms, and the text runs up to 2 pixels left of
// the arrows.
class TSpinEditStyle : public QProxyStyle {
public:
    // key names the application style to copy (QStyle::name()).
    explicit TSpinEditStyle(const QString& key);

    static constexpr int RepeatThreshold = 400;
    static constexpr int RepeatRate = 100;
    static constexpr int TextGap = 2;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
};
