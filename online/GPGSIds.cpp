/*
 * Gives the leaderboard id its single definition, outside the header.
 */
#include "online/GPGSIds.hpp"

// Static initialisers in other files may run before this one.
const std::string GPGSIds::leaderboard_championship = LUNAMERE_LEADERBOARD_ID;
