// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TForm.h"
#include "TRally.h"
#include "TShiftState.h"
#include "TTimer.h"
#include "ui_Unit1.h"

// The game's window: its components come from Unit1.ui; its three handlers
// feed the rally's rules and mirror their state in the components.
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The fonts the form is laid out with: the platform's stand-ins where they are missing,
    // and the window's font as the program's default, so that nothing is ever
    // laid out in, or loads, a font the window does not show. Called once the QApplication
    // stands, before the first form is made.
    static void InstallFonts();
    // The toolkit's own texts (the score box's context menu, the error box's button) in the
    // form's language, French, whatever the user's locale. Called once the QApplication
    // stands; without Qt's French translation they stay in English.
    static void InstallTranslation();

    TTimer* Timer1;

    void ButtonLancerClick(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void Panel1MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);

    const TRally& Rally() const { return FRally; }

private:
    TRally FRally;
};
