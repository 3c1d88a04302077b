#pragma once

namespace Velmora::Testing {

// A window script (WindowScriptTest) that opens the leaderboard from the title screen (layout
// centre 965, 335), taps the name field (540, 970) of the name panel, types "Big Al" at once and
// confirms it with Enter; the game ends a moment after the board has come.
inline constexpr const char* TypeBigAlOnTheLeaderboardScript = R"(
await HOME_VIEW
sleep 1.5
press 482 793 OnClickLeaderboardButton
await LEADERBOARD_VIEW
sleep 1
# A slow frame: the game is held while the player taps the field and types right away, so one
# frame reads the press and every key after it.
kill -STOP "$game"
xdotool mousemove --window "$window" 270 475 click 1 type --delay 20 'Big Al'
kill -CONT "$game"
xdotool key Return
await '"handler":"OnClickConfirmButton"'
await '"event":"leaderboard_board"'
sleep 1
quit
)";

} // namespace Velmora::Testing
