// A replaced output lets in exactly whom the old file let in: owner, group,
// mode, ACL and user attributes carry over, and whatever cannot be kept
// narrows, never widens. Most cases need root, to own files as others.

#include "core/files/Permissions.h"
#include "core/files/ReplacementFile.h"

#include "../common/AclBytes.h"
#include "../common/OtherUser.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace testacl;
using core::ReplacementFile;

struct stat StatusOf(const std::string& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

bool Replace(const std::string& path, const std::string& bytes)
{
    try {
        auto out = ReplacementFile::Create(path);
        out.File().WriteExact(bytes.data(), bytes.size());
        out.Commit();
        return true;
    } catch (const core::FileError&) {
        return false;
    }
}

#define NEEDS_ROOT()                                                                                                   \
    if (::geteuid() != 0)                                                                                              \
    GTEST_SKIP() << "needs root, to give files to other users"

TEST(Permissions, WhatCannotBeKeptNarrows)
{
    const struct {
        ::mode_t old;
        bool acl;
        bool owner;
        bool group;
        ::mode_t mode;
    } cases[] = {
        {0100640, false, true, true, 0640},   {0106755, false, true, true, 06755},
        {0104755, false, false, true, 0755}, // a set-user-id bit for another owner would be a gift
        {0102775, false, true, false, 0755}, // the new group has what others had
        {0100664, false, false, false, 0644}, {0100606, false, true, false, 0606},
        {0100660, true, true, false, 0660}, // with an ACL the group bits are its mask
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::ReplacementMode(c.old, c.acl, c.owner, c.group), c.mode) << std::oct << c.old;

    const std::string acl = Value({{UserObj, 6}, {User, 6, 1000}, {GroupObj, 6}, {Mask, 6}, {Other, 4}});
    EXPECT_EQ(core::AclForAnotherGroup(acl),
              Value({{UserObj, 6}, {User, 6, 1000}, {GroupObj, 4}, {Mask, 6}, {Other, 4}}));
}

// Root keeps everything, as cp -a does.
TEST(Permissions, OwnerGroupModeAclAndAttributesCarryOver)
{
    NEEDS_ROOT();
    const std::string acl =
        Value({{UserObj, 6}, {User, 6, testusers::SomeoneElse}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});
    for (const ::mode_t mode : {0640u, 0600u, 0604u, 06755u, 01644u}) {
        SCOPED_TRACE(std::to_string(mode));
        TempDir dir;
        const std::string path = dir.Write("shared.i64", "old");
        ASSERT_EQ(::chown(path.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(SetAttribute(path, "user.origin", "dumped in 1997"));
        const bool withAcl = (mode & 0777) == 0640;
        if (withAcl) {
            ASSERT_TRUE(SetAttribute(path, "system.posix_acl_access", acl));
        }
        const struct stat before = StatusOf(path);

        ASSERT_TRUE(Replace(path, "new"));
        const struct stat after = StatusOf(path);
        EXPECT_EQ(testkit::ReadFile(path), "new");
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, testusers::Someone);
        EXPECT_EQ(after.st_gid, testusers::SomeonesGroup);
        EXPECT_EQ(Attribute(path, "user.origin"), std::optional<std::string>("dumped in 1997"));
        EXPECT_EQ(Attribute(path, "system.posix_acl_access"), withAcl ? std::optional(acl) : std::nullopt);
    }
}

// A new file in a directory with a default ACL gets its entries; the
// replacement of a file that has none must not.
TEST(Permissions, ADefaultAclOfTheDirectoryIsNotInherited)
{
    NEEDS_ROOT();
    TempDir dir;
    const std::string inherited =
        Value({{UserObj, 7}, {User, 7, testusers::SomeoneElse}, {GroupObj, 5}, {Mask, 7}, {Other, 5}});
    const std::string path = dir.Write("private.i64", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(SetAttribute(dir.Path(""), "system.posix_acl_default", inherited));
    ASSERT_TRUE(Replace(path, "new"));
    EXPECT_EQ(StatusOf(path).st_mode & 07777, 0600u);
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), std::nullopt);
}

// An ordinary user replaces a file in a directory they may write: an owner
// that is someone else cannot be kept but the group still is, when the user
// is in it; when not, the group may do no more than anyone else.
TEST(Permissions, AnOwnerOrGroupThatCannotBeKeptNarrowsTheMode)
{
    NEEDS_ROOT();
    const struct {
        const char* who;
        uid_t owner;
        std::vector<gid_t> groups;
        ::mode_t old;
        uid_t newOwner;
        gid_t group;
        ::mode_t mode;
    } cases[] = {
        {"another's file, in its group",
         testusers::SomeoneElse,
         {testusers::SomeonesGroup},
         04666,
         testusers::Someone,
         testusers::SomeonesGroup,
         0666},
        {"another's file, outside its group",
         testusers::SomeoneElse,
         {},
         0676,
         testusers::Someone,
         testusers::AnotherGroup,
         0666},
        {"their own file, after leaving its group",
         testusers::Someone,
         {},
         0660,
         testusers::Someone,
         testusers::AnotherGroup,
         0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.Path("").c_str(), 0777), 0);
        const std::string path = dir.Write("theirs.i64", "old");
        ASSERT_EQ(::chown(path.c_str(), c.owner, testusers::SomeonesGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.old), 0);
        const int result = testusers::AsUser(testusers::Someone, testusers::AnotherGroup, c.groups,
                                             [&] { return Replace(path, "new") ? 0 : 1; });
        ASSERT_EQ(result, 0);
        const struct stat after = StatusOf(path);
        EXPECT_EQ(testkit::ReadFile(path), "new");
        EXPECT_EQ(after.st_uid, c.newOwner);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode & 07777, c.mode) << std::oct << (after.st_mode & 07777);
    }
}

// A program that may give a file away but not change its mode afterwards
// (root without CAP_FOWNER) would leave the new file 0600 or open: it is
// refused, and the old file stays as it was.
TEST(Permissions, AModeThatCannotBeSetRefusesTheReplacement)
{
    NEEDS_ROOT();
    TempDir dir;
    const std::string path = dir.Write("theirs.i64", "old");
    ASSERT_EQ(::chown(path.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const int result = testusers::WithoutCapability(CAP_FOWNER, [&] {
        try {
            ReplacementFile::Create(path);
            return 1;
        } catch (const core::FileError& error) {
            return error.cause() == core::FileCause::AccessDenied && error.fileName() == path ? 0 : 2;
        }
    });
    EXPECT_EQ(result, 0) << "1: replaced, 2: another failure";
    EXPECT_EQ(testkit::ReadFile(path), "old");
    EXPECT_EQ(StatusOf(path).st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("")), {}), 1);
}

} // namespace
