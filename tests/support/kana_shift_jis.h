// A source in Shift_JIS as other editors save it, whose half-width kana read as UTF-8 too.
#pragma once

#include <QByteArray>

// In CR LF: ﾃｽ ﾏｲ and ﾒｲ ﾌｧ are valid UTF-8 as well (C3 BD is ý), and only the line of kanji
// tells the encoding.
inline const QByteArray kKanaAndKanjiShiftJis = "; \xC3\xBD \xCF\xB2\r\n" // ; ﾃｽ ﾏｲ
                                                "; \xD2\xB2 \xCC\xA7\r\n" // ; ﾒｲ ﾌｧ
                                                "MAIN START\r\n"
                                                "; \x8A\xBF\x8E\x9A\r\n" // ; 漢字
                                                " RET\r\n"
                                                " END\r\n";
