/*
 * Judges a submitted score against the name's stored standing, using only its arguments, and sorts
 * the verdicts for callers. Keep is neither stored nor refused, so Stores and Refuses are not
 * opposites.
 */
#include "server/leaderboard/RaiseRule.h"

namespace Velmora::Board {

Verdict Judge(const std::optional<Standing>& current, int64_t score, int64_t nowMs, const RaiseRule& rule) {
    if (!current) {
        return Verdict::Enter;
    }
    if (score <= current->score) {
        return Verdict::Keep;
    }
    // The score is already known to be higher here: 6 after 5 passes, 7 is a jump.
    if (score - current->score > 1) {
        return Verdict::RefuseJump;
    }
    // An exact wait is enough: with 10 s, 9999 ms is too soon and 10000 ms raises.
    if (nowMs - current->dateMs < rule.shortestLevel.count()) {
        return Verdict::RefuseTooSoon;
    }
    return Verdict::Raise;
}

bool Stores(Verdict verdict) {
    return verdict == Verdict::Enter || verdict == Verdict::Raise;
}

bool Refuses(Verdict verdict) {
    return verdict == Verdict::RefuseJump || verdict == Verdict::RefuseTooSoon;
}

std::string_view RefusalText(Verdict verdict) {
    switch (verdict) {
    case Verdict::RefuseJump:
        return "ERROR: a score rises one level at a time";
    case Verdict::RefuseTooSoon:
        return "ERROR: too soon after this name's last level";
    case Verdict::Enter:
    case Verdict::Raise:
    case Verdict::Keep:
        break;
    }
    return "";
}

} // namespace Velmora::Board
