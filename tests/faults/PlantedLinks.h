#pragma once

#include "../common/OtherUser.h"
#include "../common/TestBytes.h"
#include "testkit/FileBytes.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The scene of the planted-link cases, below a root (needs root, to act as
// other users):
//   tmp/      a shared folder as /tmp is: sticky, anyone may write
//   victim/   another user's folder, its files theirs and 0640
//   mine/     the user's own, with mine/outputs for the user's own link
// A third user planted in tmp/ a link of each of the names given, to the
// victim's file of that name (there or not yet), tmp/d to the victim's
// folder and tmp/gone to a folder in it that is not there yet; the user's
// own mine/out leads to tmp/d, a chain of two links.
struct PlantedLinks {
    std::string shared;
    std::string victim;
    std::string mine;

    // The victim's files get these names; links are planted at linkedNames.
    // Empty, or what could not be made.
    std::string Make(const std::string& root, const std::vector<std::string>& victimFiles,
                     const std::vector<std::string>& linkedNames)
    {
        shared = root + "/tmp";
        victim = root + "/victim";
        mine = root + "/mine";
        for (const std::string& folder : {shared, victim, mine + "/outputs"})
            std::filesystem::create_directories(folder);
        if (::chmod(shared.c_str(), 01777) != 0)
            return "chmod " + shared;
        unsigned seed = 60;
        for (const std::string& name : victimFiles) {
            const std::string path = victim + "/" + name;
            if (!testkit::TryWriteFile(path, testbytes::RandomBytes(70000, seed++) + name)
                || ::chown(path.c_str(), testusers::Someone, testusers::SomeonesGroup) != 0
                || ::chmod(path.c_str(), 0640) != 0)
                return "the victim's " + path;
        }
        if (::chown(victim.c_str(), testusers::Someone, testusers::SomeonesGroup) != 0)
            return "chown " + victim;
        for (const std::string& name : linkedNames) {
            if (!Plant(victim + "/" + name, shared + "/" + name))
                return "a link at " + name;
        }
        if (!Plant(victim, shared + "/d") || !Plant(victim + "/gone", shared + "/gone"))
            return "the links to folders";
        if (::symlink((shared + "/d").c_str(), (mine + "/out").c_str()) != 0)
            return "the user's link";
        return {};
    }

    // The user's own link in the shared folder, tmp/mine, to mine/outputs.
    bool LinkOfTheUsersOwn() const { return ::symlink((mine + "/outputs").c_str(), (shared + "/mine").c_str()) == 0; }

private:
    static bool Plant(const std::string& to, const std::string& link)
    {
        return ::symlink(to.c_str(), link.c_str()) == 0
               && ::lchown(link.c_str(), testusers::SomeoneElse, testusers::SomeoneElse) == 0;
    }
};
