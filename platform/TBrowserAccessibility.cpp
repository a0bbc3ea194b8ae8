// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TBrowserAccessibility.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten.h>

#include <cmath>
#include <utility>

// The page's side of the mirror (browser.lib.js).
extern "C" {
void zabrolo_a11y_begin();
void zabrolo_a11y_node(unsigned id, unsigned parent, const char* role, const char* name,
                       const char* description, int states, double value, double minimum,
                       double maximum, const char* valueText, int x, int y, int width, int height);
void zabrolo_a11y_end();
void zabrolo_a11y_focus(unsigned id, int edges);
}

// What the page calls when one of its elements is pressed.
extern "C" EMSCRIPTEN_KEEPALIVE void zabrolo_a11y_press(unsigned id) {
    TBrowserAccessibility::Press(id);
}

namespace {

// The node's states as the page takes them (browser.lib.js).
enum TPageState {
    Disabled = 1,
    ReadOnly = 2,
    Checkable = 4,
    Checked = 8,
};

// Where the focus stands in its window's tab order (browser.lib.js).
enum TTabEdge {
    First = 1,
    Last = 2,
};

// The page's role of each of Qt's roles that the page shows; the others (the panes, the
// client areas, the pictures, the court and its shapes) stand for nothing a reader stops
// on, and only their children are shown.
const char* PageRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Window:
    case QAccessible::Grouping:
        return "group";
    case QAccessible::Dialog:
        return "dialog";
    case QAccessible::AlertMessage:
        return "alertdialog";
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
        return "button";
    case QAccessible::CheckBox:
        return "checkbox";
    case QAccessible::RadioButton:
        return "radio";
    case QAccessible::SpinBox:
        return "spinbutton";
    case QAccessible::Slider:
        return "slider";
    case QAccessible::ProgressBar:
        return "progressbar";
    case QAccessible::EditableText:
        return "textbox";
    case QAccessible::ComboBox:
        return "combobox";
    case QAccessible::PopupMenu:
        return "menu";
    case QAccessible::MenuItem:
        return "menuitem";
    case QAccessible::Separator:
        return "separator";
    case QAccessible::StaticText:
        return "text";
    default:
        return nullptr;
    }
}

int PageStates(QAccessibleInterface* node) {
    const QAccessible::State state = node->state();
    return (state.disabled ? Disabled : 0) | (state.readOnly ? ReadOnly : 0) |
           (state.checkable ? Checkable : 0) | (state.checked ? Checked : 0);
}

// Whether Tab moves the focus on to the widget, as Qt's own walk of the focus chain has it;
// a widget with a focus proxy stands in for its proxy, which has a place of its own.
bool TakesTab(const QWidget* widget, const QWidget* window) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
           widget->isVisibleTo(window) && !widget->focusProxy() && widget->window() == window;
}

// Whether the focus is on the first or the last of its window's tab stops, where Tab or
// Shift+Tab would go round to the other end.
int TabEdges() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return 0;
    }
    const QWidget* window = focus->window();
    bool before = false;
    bool after = false;
    bool passed = false;
    for (const QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (widget == focus) {
            passed = true;
        } else if (TakesTab(widget, window)) {
            (passed ? after : before) = true;
        }
    }
    return (before ? 0 : First) | (after ? 0 : Last);
}

// The control's action that a click gives.
QString PressActionOf(QAccessibleActionInterface* actions) {
    const QStringList names = actions->actionNames();
    for (const QString& name :
         {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
          QAccessibleActionInterface::showMenuAction()}) {
        if (names.contains(name)) {
            return name;
        }
    }
    return QString();
}

// A modal box blocks the other windows' controls, from the page as from the pointer.
bool Blocked(QAccessibleInterface* node) {
    const QWidget* modal = QApplication::activeModalWidget();
    const auto* widget = qobject_cast<QWidget*>(node->object());
    if (!widget) {
        for (QAccessibleInterface* up = node->parent(); up && !widget; up = up->parent()) {
            widget = qobject_cast<QWidget*>(up->object());
        }
    }
    return modal && widget && widget->window() != modal;
}

} // namespace

TBrowserAccessibility* TBrowserAccessibility::FInstance = nullptr;

TBrowserAccessibility::TBrowserAccessibility(QObject* parent) : QObject(parent) {}

void TBrowserAccessibility::Install() {
    if (FInstance) {
        return;
    }
    FInstance = new TBrowserAccessibility(QCoreApplication::instance());
    QAccessible::installUpdateHandler(&TBrowserAccessibility::Update);
    // Qt tells of its changes only while a reader is said to listen, which on a desktop its
    // bridge says; the page has none, and the platform's accessibility is where the flag is.
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* accessibility = integration->accessibility()) {
            accessibility->setActive(true);
        }
    }
    FInstance->Schedule();
}

void TBrowserAccessibility::Update(QAccessibleEvent* event) {
    if (FInstance) {
        FInstance->Note(event);
    }
}

void TBrowserAccessibility::Note(QAccessibleEvent* event) {
    QAccessibleInterface* node = event->accessibleInterface();
    if (!node) {
        return;
    }
    const QAccessible::Id id = QAccessible::uniqueId(node);
    switch (event->type()) {
    case QAccessible::Focus: {
        // Also sent by a widget that loses the focus: the focus is then wherever Qt has it.
        if (!node->state().focused) {
            QWidget* focus = QApplication::focusWidget();
            node = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
        }
        SendFocus(node);
        break;
    }
    case QAccessible::ValueChanged:
    case QAccessible::DescriptionChanged:
        if (FMirrored.contains(id)) {
            FChanged.insert(id);
            Schedule();
        }
        break;
    case QAccessible::NameChanged:
    case QAccessible::StateChanged:
        // A label that gets its first text, or a control that shows, becomes a node.
        if (FMirrored.contains(id)) {
            FChanged.insert(id);
        } else {
            FTreesChanged = true;
        }
        Schedule();
        break;
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged:
    case QAccessible::DialogStart:
    case QAccessible::DialogEnd:
    case QAccessible::PopupMenuStart:
    case QAccessible::PopupMenuEnd:
    case QAccessible::ForegroundChanged:
        FTreesChanged = true;
        Schedule();
        break;
    case QAccessible::LocationChanged:
        // The court's shapes move at every step and are no nodes: only a node's move counts.
        if (FMirrored.contains(id)) {
            FTreesChanged = true;
            Schedule();
        }
        break;
    default:
        break;
    }
}

void TBrowserAccessibility::Schedule() {
    if (!FScheduled) {
        FScheduled = true;
        QMetaObject::invokeMethod(this, &TBrowserAccessibility::Flush, Qt::QueuedConnection);
    }
}

void TBrowserAccessibility::Flush() {
    FScheduled = false;
    if (FTreesChanged) {
        FTreesChanged = false;
        FChanged.clear();
        SendTrees();
        return;
    }
    const QSet<QAccessible::Id> changed = std::exchange(FChanged, {});
    for (const QAccessible::Id id : changed) {
        if (QAccessibleInterface* node = QAccessible::accessibleInterface(id)) {
            SendNode(node, 0);
        }
    }
}

void TBrowserAccessibility::SendTrees() {
    FMirrored.clear();
    zabrolo_a11y_begin();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        if (window->isVisible() && window->type() != Qt::ToolTip) {
            if (QAccessibleInterface* root = window->accessibleRoot()) {
                SendTree(root, 0);
            }
        }
    }
    zabrolo_a11y_end();
    // The page learns the focus anew: its node may be one that the page has only now, or
    // one that went with its window.
    QAccessibleInterface* focus = QAccessible::accessibleInterface(FFocus);
    if (!focus || !FMirrored.contains(FFocus) || !focus->state().focused) {
        QWidget* widget = QApplication::focusWidget();
        focus = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    SendFocus(focus);
}

void TBrowserAccessibility::SendTree(QAccessibleInterface* node, QAccessible::Id parent) {
    if (!node->isValid() || node->state().invisible) {
        return;
    }
    if (SendNode(node, parent)) {
        parent = QAccessible::uniqueId(node);
    }
    const int count = node->childCount();
    for (int index = 0; index < count; ++index) {
        if (QAccessibleInterface* child = node->child(index)) {
            SendTree(child, parent);
        }
    }
}

bool TBrowserAccessibility::SendNode(QAccessibleInterface* node, QAccessible::Id parent) {
    const char* role = PageRole(node->role());
    if (!role || !node->isValid()) {
        return false;
    }
    const QAccessible::Id id = QAccessible::uniqueId(node);
    const QString name = node->text(QAccessible::Name);
    if (name.isEmpty() &&
        (node->role() == QAccessible::StaticText || node->role() == QAccessible::Grouping)) {
        // A picture's label says nothing, nor does a row of buttons: only their children.
        return false;
    }
    FMirrored.insert(id);
    double value = NAN;
    double minimum = NAN;
    double maximum = NAN;
    if (QAccessibleValueInterface* values = node->valueInterface()) {
        value = values->currentValue().toDouble();
        minimum = values->minimumValue().toDouble();
        maximum = values->maximumValue().toDouble();
    }
    // Places on the page's canvas, which is the screen.
    QRect place = node->rect();
    if (const QWindow* window = node->window()) {
        if (const QScreen* screen = window->screen()) {
            place.translate(-screen->geometry().topLeft());
        }
    }
    zabrolo_a11y_node(id, parent, role, name.toUtf8().constData(),
                      node->text(QAccessible::Description).toUtf8().constData(), PageStates(node),
                      value, minimum, maximum, node->text(QAccessible::Value).toUtf8().constData(),
                      place.x(), place.y(), place.width(), place.height());
    return true;
}

void TBrowserAccessibility::SendFocus(QAccessibleInterface* node) {
    FFocus = node ? QAccessible::uniqueId(node) : 0;
    zabrolo_a11y_focus(FFocus, TabEdges());
}

void TBrowserAccessibility::Press(QAccessible::Id id) {
    if (FInstance) {
        QMetaObject::invokeMethod(
            FInstance, [id] { PressNow(id); }, Qt::QueuedConnection);
    }
}

void TBrowserAccessibility::PressNow(QAccessible::Id id) {
    QAccessibleInterface* node = QAccessible::accessibleInterface(id);
    if (!node || !node->isValid() || Blocked(node)) {
        return;
    }
    if (QAccessibleActionInterface* actions = node->actionInterface()) {
        const QString action = PressActionOf(actions);
        if (!action.isEmpty()) {
            actions->doAction(action);
        }
    }
}
