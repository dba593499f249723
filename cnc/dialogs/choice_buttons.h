#pragma once
// A row of exclusive buttons that shows one value of an enumeration (a work's side or corner).
// The value comes from the model, which may hold one that no button stands for (a program built
// in memory or an older file): then no button is pressed.
#include <QToolButton>
#include <span>

void check_choice(std::span<QToolButton* const> buttons, int value);
