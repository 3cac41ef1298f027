// A helper that fires a timer's timeout at once, so no test waits on the clock.
#pragma once

#include <QMetaObject>
#include <QTimer>
#include <gtest/gtest.h>

// Fires a timer's timeout at once, as its tick would, so no test waits on the clock.
inline void fireTimeout(QTimer* timer)
{
    ASSERT_TRUE(timer);
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}
