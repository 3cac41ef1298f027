// A number typed as text, with its value and notation, and the cleaning the dialogs share.
#pragma once

#include <QString>

// A number typed as text, with its value and the notation it was written in.
struct NumText {
    static constexpr int kDecimal = 100;
    static constexpr int kHex0x = 160;   // "0x" or "0X" and hexadecimal digits
    static constexpr int kHexHash = 161; // "#" and hexadecimal digits

    // A record nobody has confirmed yet reads as decimal 0.
    QString text = QStringLiteral("0");
    int value = 0;
    int kind = kDecimal;

    // The value in a notation: decimal with its sign, or "#" / "0x" and at least four
    // upper-case hexadecimal digits of the value read as unsigned. Any other kind turns this
    // record into the bare digits, kind "0x" and the value, and returns those digits.
    QString Format(int value, int kind);
};

// A typed number after the two cleaning passes the dialogs share: blanks, signs and
// characters outside the notation are dropped, lower-case hexadecimal letters raised.
struct CleanedNumber {
    QString text; // what the edit shows afterwards; empty when nothing was left
    int kind = NumText::kDecimal;
    bool corrected = false; // a character had to be dropped or replaced
};
CleanedNumber cleanTypedNumber(const QString& trimmed);

// Reads a cleaned text: "#" and "0x"/"0X" hexadecimal up to 32 bits (wrapping to a negative
// int above #7FFFFFFF), otherwise decimal within the 32-bit signed range. False, with value
// untouched, for a bare prefix or a number too large.
bool readCleanedNumber(const QString& text, int& value);

// The box text for a cleaned text that gives no number, such as "0x" alone.
QString notANumberText(const QString& text, bool english);
