#pragma once

#include "client/admin/Director.h"

#include <string>

// The battle screen's side of director mode, without a window: what a spectator's
// fight does with the director while it is shown. The battle screen keeps its own
// timers and asks these functions what they mean.
namespace sk::directorwatch {

// The camera follows the active fighter exactly when director mode is on.
bool cameraFollows(const Director& director);
// The highlight poll of one frame: adds dt to `pollSeconds` while a followed live
// fight is shown and not over; true when "HL{}" is due now (the timer starts over).
bool pollDue(const Director& director, float& pollSeconds, float dt, bool fightEnded);
// An "HL" body received while a fight is shown. True when the notice "Temps fort
// dans un autre combat !" must show and the return to the list start counting.
bool highlightNotice(Director& director, const std::string& body, bool fightEnded, float backToListSeconds);
// The return countdown to start when the end-of-fight summary shows; not above 0
// for none.
float endOfFightCountdown(const Director& director);
// The spectator left the fight by hand: director mode ends for the rest of the run.
void leftByHand(Director& director);

} // namespace sk::directorwatch
