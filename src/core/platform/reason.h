// Why a file could not be read or written, in both languages of the program.
#pragma once

#include <QString>

// Why something failed, as the user is told it. Each reason comes in both languages, so a box
// shows the wording of its own language: the program's own reasons, and the system's, in the
// words the system has for them in each language.
struct Reason {
    QString english;
    QString japanese;
    // The file holds more bytes than the read takes in: told as a file too large is told.
    bool tooLarge = false;

    // The system's reason for an error number (errno), in the C library's words for it: its
    // English ones, and its Japanese ones where a Japanese locale is installed (ja_JP.UTF-8),
    // its English ones again where none is or where the user's list of message languages
    // (LANGUAGE) gives another language instead. Whatever locale the program runs under, a box
    // says it in the window's language. Empty for 0, which names no error.
    static Reason fromErrno(int errnum);

    bool isEmpty() const { return english.isEmpty() && japanese.isEmpty(); }
    void clear() { *this = {}; }
    // The wording of the language: english true for English, false for Japanese.
    const QString& text(bool inEnglish) const { return inEnglish ? english : japanese; }
    // Both wordings, Japanese first, for a box that does not know its language yet; a reason
    // worded alike in both is given once.
    QString bothTexts() const;

    friend bool operator==(const Reason&, const Reason&) = default;
};
