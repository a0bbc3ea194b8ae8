// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QObject>
#include <QSet>

class QAccessibleInterface;

// What a screen reader is told in the browser, where Qt's page has no accessibility of its
// own: the windows' accessible trees (roles, names, values, states, the focus) are mirrored
// into elements of the page (browser.lib.js hands them to the page's a11y.js), and a press
// of one of those elements presses the control. Qt's accessibility events say what changed:
// the focus goes to the page at once, so that the page knows where the keyboard is before
// the next key; a value, a name or a state is sent for its node alone, and a window shown
// or hidden sends the trees anew, each once per pass of the event loop.
class TBrowserAccessibility : public QObject {
public:
    // Turns Qt's accessibility on and starts the mirror. Called once the QApplication
    // stands; calling it again changes nothing.
    static void Install();

    // Presses the control the page's element stands for, from Qt's event loop, never from
    // the page's callback: a handler may wait in an event loop of its own (the error box),
    // which only Qt's own dispatch can hold.
    static void Press(QAccessible::Id id);

private:
    explicit TBrowserAccessibility(QObject* parent);

    static void Update(QAccessibleEvent* event);
    void Note(QAccessibleEvent* event);
    void Schedule();
    void Flush();
    void SendTrees();
    void SendTree(QAccessibleInterface* node, QAccessible::Id parent);
    // Sends the node unless it is none that the page shows; says whether it did.
    bool SendNode(QAccessibleInterface* node, QAccessible::Id parent);
    void SendFocus(QAccessibleInterface* node);
    static void PressNow(QAccessible::Id id);

    static TBrowserAccessibility* FInstance;
    // The nodes the page has an element for, and whether a window came or went since the
    // trees were last sent.
    QSet<QAccessible::Id> FMirrored;
    QSet<QAccessible::Id> FChanged;
    bool FTreesChanged = true;
    bool FScheduled = false;
    QAccessible::Id FFocus = 0;
};
