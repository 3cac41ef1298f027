// The display language and the text operations the windows and printing share.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The display language and the text operations the windows and printing share.
class LangFlag {
public:
    LangFlag();

    // Stored as given; any value but 0 reads as English.
    void SetLang(int flag) { lang_ = flag; }
    int GetLang() const { return lang_; }

    // The first run of decimal digits, 1 when there is none (or it does not fit an int).
    static int GetFirstNumber(const QString& text);

    QString DateTimeStamp(const QString& text) const;
    QString DateTimeStamp(const QString& text, const QDateTime& now) const;

    // The part after the last "/"; the whole path when there is none.
    static QString FileNameOnly(const QString& path);
    // The path less the current directory when the path holds it, else empty.
    static QString PathFromCurrentDir(const QString& path);
    static QString PathFromCurrentDir(const QString& path, const QString& currentDir);

    // Puts the new-program template into lines; the comment block comes on
    // every third call. Returns the number of earlier calls. The editor's form
    // is in platform/tool_vcl_widgets.h.
    int NewTemplateText(QStringList& lines, const QString& path = QString());

    // TABs become blanks up to the next multiple of width, counted on the
    // text as given (a TAB counts as one character).
    static QString TabToSpace(const QString& text, int width);

private:
    int lang_ = 0;
    int templateCalls_ = 0;
};

extern LangFlag* pUiLang;

// Character-level operations of the source views, on zero-terminated UTF-16
// buffers. Building it selects the user's locale for the C library.
class StrConv {
public:
    StrConv();

    // start: the index of an opening quote. The result is the index just after
    // the closing quote, or of the terminating zero when the constant is open.
    static int ScanQuotedConst(const char16_t* line, int start);
    static bool IsBlank(char16_t c) { return c == u'\t' || c == u' ' || c == u'\u3000'; }
    static bool IsTabOrSpace(char16_t c) { return c == u'\t' || c == u' '; }
    // Cuts trailing blanks in place; the new length.
    static int TrimRightBlank(char16_t* buffer);
};

extern StrConv* pConv;
