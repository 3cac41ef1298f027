// Files' permissions holding for a test as they hold for a user, also when root runs it.
#pragma once

#include <QFileDevice>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

// While it lives, the permissions of files hold for this process as they hold for any user.
// Root, whom they do not stop, takes the user ids of "nobody" for the time and keeps its own
// as the saved one, so it takes them back at the end; a user's process is left as it is.
// Folders the test made must let others in for the time.
class UserPermissions {
public:
    UserPermissions()
    {
        if (::geteuid() != 0)
            return;
        constexpr uid_t kNobody = 65534;
        changed_ = ::setresuid(kNobody, kNobody, 0) == 0;
        EXPECT_TRUE(changed_) << "root could not take a user's ids";
    }
    ~UserPermissions()
    {
        if (!changed_)
            return;
        EXPECT_EQ(::setresuid(0, 0, 0), 0);
        // A change of ids leaves the process closed to tracing, which the leak check at the
        // end needs.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    UserPermissions(const UserPermissions&) = delete;
    UserPermissions& operator=(const UserPermissions&) = delete;

private:
    bool changed_ = false;
};

// What a folder the test made lets others do for the time: read it and enter it. Root, once it
// takes the ids of "nobody", keeps its group, whose bits hold for it in the test's folders.
inline const QFileDevice::Permissions kFolderOpenToUsers =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
