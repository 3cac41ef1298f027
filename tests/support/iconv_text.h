// Text written by glibc's iconv, a converter that is not the program's own, and the size and
// seed of the generated samples held against it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <iconv.h>

// The bytes converted by iconv from one encoding to another; false when some are no character
// of the first or have none in the second.
inline bool iconvConvert(QByteArrayView bytes, const char* from, const char* to, QByteArray* out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return false;
    QByteArray in = bytes.toByteArray();
    QByteArray converted(in.size() * 2 + 16, '\0');
    char* inp = in.data();
    std::size_t inLeft = std::size_t(in.size());
    char* outp = converted.data();
    std::size_t outLeft = std::size_t(converted.size());
    const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != std::size_t(-1);
    iconv_close(cd);
    converted.truncate(converted.size() - qsizetype(outLeft));
    *out = converted;
    return ok;
}

// Text as iconv writes it in an encoding; false when it holds characters the encoding lacks.
inline bool iconvWrite(const QString& text, const char* to, QByteArray* bytes)
{
    return iconvConvert(
        QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2), "UTF-16LE",
        to, bytes);
}

// How many files a generated sample holds: VORKENTA_ICONV_FILES for a longer run by hand.
inline int sampleCount(int ifUnset)
{
    const char* set = std::getenv("VORKENTA_ICONV_FILES");
    return set ? std::atoi(set) : ifUnset;
}

// The seed of a generated sample: VORKENTA_ICONV_SEED for another one by hand.
inline quint32 sampleSeed()
{
    const char* set = std::getenv("VORKENTA_ICONV_SEED");
    return set ? quint32(std::strtoul(set, nullptr, 10)) : 20261216U;
}
