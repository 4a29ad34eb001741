#pragma once

class QLineEdit;

// What a box for an amount or a whole number does beyond a text box.
namespace numberbox {

// The keypad's decimal key types the user's decimal mark in `box`, as spreadsheets do: on
// many keyboard layouts it gives a point (with Qt::KeypadModifier) where the locale writes a
// comma, and "1" point "005" would otherwise be read as a thousand and five.
void typeDecimalMarkFromKeypad(QLineEdit* box);

}  // namespace numberbox
