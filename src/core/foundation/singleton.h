// Registering the first object of a class as the one its global pointer reaches.
#pragma once

// The first object of a class is the one the program reaches through its
// global pointer; further objects (made by tests) stay private.
template <class T> void registerInstance(T*& global, T* self)
{
    if (!global)
        global = self;
}
