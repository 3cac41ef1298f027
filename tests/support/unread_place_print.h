// Readable places of unread bytes in failed assertions.
#pragma once

#include "platform/text_codec.h"

#include <ostream>

inline void PrintTo(const UnreadPlace& place, std::ostream* os)
{
    static const char* const kinds[] = {"in no encoding", "not in its encoding", "cut off"};
    *os << "{text " << place.textIndex << ", bytes " << place.byteOffset << '+' << place.byteCount
        << ", " << kinds[int(place.kind)] << '}';
}
