#pragma once
#include <Qt>
struct TShiftState { Qt::MouseButtons Buttons; Qt::KeyboardModifiers Modifiers; };
