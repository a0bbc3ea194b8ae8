// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// What a screen reader finds on the page: Qt draws the game's windows on the canvas, which
// says nothing of them, so the program sends its windows' accessible nodes (their roles,
// names, values and states, and where the focus is) and this page keeps an element for each
// in step with them, laid over the canvas where the control is drawn, unseen. The keyboard
// stays with the canvas, where the program reads it: the canvas names the element of the
// focused control as its active one, which a reader then says. A click on an element, as a
// reader gives it, presses the control.
"use strict";

(function () {
    const screen = document.getElementById("screen");
    if (!screen) {
        return;
    }
    // The program's node states and tab edges (TBrowserAccessibility.cpp).
    const DISABLED = 1;
    const READ_ONLY = 2;
    const CHECKABLE = 4;
    const CHECKED = 8;
    const FIRST = 1;
    const LAST = 2;
    const READ_ONLY_ROLES = ["checkbox", "combobox", "slider", "spinbutton", "textbox"];

    // Beside the canvas, over it: in the same box as the canvas, whatever holds it.
    const layer = document.createElement("div");
    layer.id = "zabrolo-nodes";
    Object.assign(layer.style, {
        position: "absolute", overflow: "hidden", pointerEvents: "none", userSelect: "none",
        color: "transparent", margin: "0", padding: "0",
    });
    screen.after(layer);

    const elements = new Map();
    const places = new Map();
    let press = null;
    let seen = null;
    let focused = 0;
    let edges = 0;

    function elementId(id) {
        return "zabrolo-node-" + id;
    }

    function place() {
        layer.style.left = screen.offsetLeft + "px";
        layer.style.top = screen.offsetTop + "px";
        layer.style.width = screen.offsetWidth + "px";
        layer.style.height = screen.offsetHeight + "px";
    }

    function set(element, attribute, value) {
        if (value === null || value === undefined || value === "") {
            element.removeAttribute(attribute);
        } else if (element.getAttribute(attribute) !== String(value)) {
            element.setAttribute(attribute, value);
        }
    }

    function make(node) {
        const element = document.createElement(node.role === "text" ? "span" : "div");
        element.id = elementId(node.id);
        element.dataset.node = node.id;
        element.dataset.role = node.role;
        Object.assign(element.style, {
            position: "absolute", display: "block", overflow: "hidden", margin: "0",
            padding: "0", border: "0", whiteSpace: "nowrap",
        });
        if (node.role !== "text") {
            element.setAttribute("role", node.role);
        }
        return element;
    }

    function fill(element, node) {
        const states = node.states;
        if (node.role === "text") {
            if (element.textContent !== node.name) {
                element.textContent = node.name;
            }
        } else {
            set(element, "aria-label", node.name);
        }
        set(element, "aria-description", node.description);
        set(element, "aria-disabled", states & DISABLED ? "true" : null);
        set(element, "aria-readonly",
            states & READ_ONLY && READ_ONLY_ROLES.includes(node.role) ? "true" : null);
        const checked = states & CHECKABLE ? String(!!(states & CHECKED)) : null;
        set(element, node.role === "button" ? "aria-pressed" : "aria-checked", checked);
        const hasValue = !Number.isNaN(node.value);
        set(element, "aria-valuenow", hasValue ? node.value : null);
        set(element, "aria-valuemin", hasValue ? node.minimum : null);
        set(element, "aria-valuemax", hasValue ? node.maximum : null);
        set(element, "aria-valuetext",
            hasValue && node.valueText !== String(node.value) ? node.valueText : null);
        if (node.role === "textbox" && element.textContent !== node.valueText) {
            element.textContent = node.valueText;
        }
        places.set(node.id, node);
    }

    // Places are the canvas's: an element inside another is placed from that one's corner.
    function locate(element, node, parent) {
        const origin = places.get(parent) || {x: 0, y: 0};
        element.style.left = node.x - origin.x + "px";
        element.style.top = node.y - origin.y + "px";
        element.style.width = node.width + "px";
        element.style.height = node.height + "px";
    }

    function showFocus() {
        const element = elements.get(focused);
        if (element) {
            screen.setAttribute("aria-activedescendant", element.id);
            // The canvas is named after the window that holds the focus.
            screen.setAttribute("aria-labelledby", element.closest("#zabrolo-nodes > *").id);
        } else {
            screen.removeAttribute("aria-activedescendant");
        }
    }

    function clear() {
        layer.replaceChildren();
        elements.clear();
        places.clear();
        focused = 0;
        edges = 0;
        screen.removeAttribute("aria-activedescendant");
        screen.removeAttribute("aria-labelledby");
    }

    layer.addEventListener("click", (event) => {
        const element = event.target.closest("[data-node]");
        if (element && press) {
            press(Number(element.dataset.node));
        }
    });
    // The game's end hides the canvas: its windows are gone.
    new MutationObserver(() => {
        if (screen.hidden) {
            clear();
        }
    }).observe(screen, {attributes: true, attributeFilter: ["hidden"]});
    new ResizeObserver(place).observe(screen);
    window.addEventListener("resize", place);

    globalThis.zabroloAccessibility = {
        // A whole tree follows, in order, each node after its parent.
        begin(pressed) {
            press = pressed;
            seen = new Set();
            screen.setAttribute("role", "application");
            place();
        },
        node(node) {
            let element = elements.get(node.id);
            if (element && element.dataset.role !== node.role) {
                element.remove();
                element = null;
            }
            if (!element) {
                element = make(node);
                elements.set(node.id, element);
            }
            fill(element, node);
            if (seen) {
                seen.add(node.id);
                const parent = elements.get(node.parent) || layer;
                locate(element, node, node.parent);
                parent.appendChild(element);
            } else {
                locate(element, node, Number(element.parentElement.dataset.node) || 0);
            }
        },
        end() {
            for (const [id, element] of elements) {
                if (!seen.has(id)) {
                    element.remove();
                    elements.delete(id);
                    places.delete(id);
                }
            }
            seen = null;
            showFocus();
        },
        focus(id, tabEdges) {
            focused = id;
            edges = tabEdges;
            showFocus();
        },
        // Whether Tab (Shift+Tab when backward) would take the focus round from the last of
        // the window's controls to the first (from the first to the last).
        atTabEdge(backward) {
            return !!(edges & (backward ? FIRST : LAST));
        },
    };
})();
