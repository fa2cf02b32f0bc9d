// Running part of a test in a child process: as another user (the test runs
// as root), or where a signal or a resource limit may end it without ending
// the test.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace grabtune::test {

// Users and groups that no account has: root may take them all the same.
inline constexpr uid_t OWNER = 61001;
inline constexpr uid_t COLLEAGUE = 61002;
inline constexpr uid_t STRANGER = 61003;
inline constexpr gid_t TEAM = 61010;

struct Identity {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups{};  // the supplementary groups
};

// Runs `action` in a forked child, as `who` when given: the action's result
// (0 to 125), 126 when the child could not take the identity, -1 when the
// child did not exit (a signal ended it).
inline int in_child(const std::function<int()>& action, const std::optional<Identity>& who = std::nullopt) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (who && (::setgroups(who->groups.size(), who->groups.data()) != 0 || ::setgid(who->gid) != 0 ||
                    ::setuid(who->uid) != 0))
            std::_Exit(126);
        std::_Exit(action());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline Identity user(uid_t uid, std::vector<gid_t> groups = {}) { return {uid, static_cast<gid_t>(uid), groups}; }

}  // namespace grabtune::test
