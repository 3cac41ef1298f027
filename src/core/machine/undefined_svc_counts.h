// How many undefined SVC codes each handler has met in this process.
#pragma once

// The undefined SVC codes each handler has met in this process: a notice comes only the first
// two times. The program never resets the counts; a test puts them back as it found them.
struct UndefinedSvcCounts {
    int fast = 0;
    int step = 0;
    bool operator==(const UndefinedSvcCounts&) const = default;
};

UndefinedSvcCounts undefinedSvcCounts();
void setUndefinedSvcCounts(UndefinedSvcCounts counts);
