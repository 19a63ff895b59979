#pragma once

#include <cerrno>
#include <vector>
#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Work done in a forked child as another user, or as root with a power
// taken away, so that a test sees what the kernel lets such a program do.
// Needs root; the result is the child's exit code (-1 when it could not
// start or become that user).
namespace testusers {

// Ids no account on a test machine has.
constexpr uid_t Someone = 4242;
constexpr uid_t SomeoneElse = 4244;
constexpr gid_t SomeonesGroup = 4343;
constexpr gid_t AnotherGroup = 4345;

inline int Finished(pid_t child)
{
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

template <typename Work>
int AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, Work work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    return Finished(child);
}

// Takes the capability from the process for good: out of its effective
// and permitted sets and out of the bounding set, so that a program it
// starts does not get it back either.
inline bool DropCapability(int capability)
{
    if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
        return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bit = 1u << (capability % 32);
    data[capability / 32].effective &= ~bit;
    data[capability / 32].permitted &= ~bit;
    data[capability / 32].inheritable &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Takes the capabilities out of the calling thread's effective set until
// destroyed, and gives them back then: the threads it starts meanwhile (a
// scan's) start without them, while the rest of the test keeps them. A
// thread's capabilities are its own, so other threads are not touched.
class PowersSetAside {
public:
    explicit PowersSetAside(std::vector<int> capabilities)
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (const int capability : capabilities)
            lowered[capability / 32].effective &= ~(1u << (capability % 32));
        set_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~PowersSetAside()
    {
        if (set_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    PowersSetAside(const PowersSetAside&) = delete;
    PowersSetAside& operator=(const PowersSetAside&) = delete;
    bool Set() const { return set_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool set_ = false;
};

template <typename Work>
int WithoutCapability(int capability, Work work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (!DropCapability(capability))
            ::_exit(255);
        ::_exit(work());
    }
    return Finished(child);
}

} // namespace testusers
