// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include "TDesktop.h"

#include <QApplication>
#include <QFont>
#include <QTranslator>

// The form's resources are linked in from an archive: register them by hand.
static void InitResources() {
    Q_INIT_RESOURCE(Unit1);
}

void TForm1::InstallFonts() {
    TDesktop::InstallFontStandIns();
    // The form's texts are its own, in Latin letters and digits that the stand-in has: no
    // other font need be merged in for missing characters, which spares the start a
    // search of every installed font for each of the form's fonts. The form's other fonts
    // take this from the window's.
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleStrategy(QFont::NoFontMerging);
    QApplication::setFont(font);
}

void TForm1::InstallTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_fr"), TDesktop::TranslationsFolder())) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

TForm1::TForm1(QWidget* parent) : TForm(parent), Timer1(new TTimer(this)) {
    InitResources();
    setupUi(this);
    // A timer is no widget, so the stored form cannot hold it.
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);

    Bind(ButtonLancer, &QPushButton::clicked, &TForm1::ButtonLancerClick);
    Bind(Timer1, &TTimer::timeout, &TForm1::Timer1Timer);
    Bind(Panel1, &TPanel::mouseMoved, &TForm1::Panel1MouseMove);
}

void TForm1::ButtonLancerClick(QObject*) {
    FRally.Launch();
    SpinEdit1->setValue(FRally.Score());
    Balle->move(FRally.Balle().Left, FRally.Balle().Top);
    Timer1->setEnabled(FRally.Running());
}

void TForm1::Timer1Timer(QObject*) {
    const TStepResult step = FRally.Tick();
    // One move for both axes, so the step is drawn as one.
    Balle->move(FRally.Balle().Left, FRally.Balle().Top);
    if (step.Returned) {
        SpinEdit1->setValue(FRally.Score());
    }
    Timer1->setEnabled(FRally.Running());
}

void TForm1::Panel1MouseMove(QObject*, TShiftState, int, int Y) {
    FRally.MovePaddle(Y);
    Raquette->move(Raquette->x(), FRally.Raquette().Top);
}
