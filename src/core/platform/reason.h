// Why a file could not be read or written, in both languages of the program.
#pragma once

#include <QString>

// Why something failed, as the user is told it. The program's own reasons come in both
// languages, so a box shows the wording of its own language; a text the system gives (an errno
// text, a Qt file error) stands the same in both, as the system gave it.
struct Reason {
    QString english;
    QString japanese;
    // The file holds more bytes than the read takes in: told as a file too large is told.
    bool tooLarge = false;

    // A text of the system's own.
    static Reason fromSystem(const QString& text) { return {text, text}; }

    bool isEmpty() const { return english.isEmpty() && japanese.isEmpty(); }
    void clear() { *this = {}; }
    // The wording of the language: english true for English, false for Japanese.
    const QString& text(bool inEnglish) const { return inEnglish ? english : japanese; }
    // Both wordings, Japanese first, for a box that does not know its language yet; a reason
    // of the system's own is given once.
    QString bothTexts() const;

    friend bool operator==(const Reason&, const Reason&) = default;
};
