// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TAccessibility.h"

#include "TForm.h"
#include "TSpinEdit.h"
#include "TSpinEditAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TSpinEdit::staticMetaObject.className())) {
        if (auto* box = qobject_cast<TSpinEdit*>(object)) {
            return new TSpinEditAccessible(box);
        }
    } else if (className == QLatin1String(TForm::staticMetaObject.className())) {
        if (auto* form = qobject_cast<TForm*>(object)) {
            return new QAccessibleWidget(form, QAccessible::Window);
        }
    }
    return nullptr;
}

} // namespace

void TAccessibility::Install() {
    // Qt keeps a list of factories and asks them in turn: ours stands in it once.
    QAccessible::removeFactory(MakeInterface);
    QAccessible::installFactory(MakeInterface);
}
