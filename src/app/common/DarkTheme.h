#pragma once
// A dark desktop theme as Fusion with a dark colour scheme gives it: what the screenshots
// and the user journeys put the program under to see it as users of dark desktops do.

namespace qv::app {

// Sets the Fusion style and a dark palette for the whole application.
void UseDarkDesktopTheme();

}  // namespace qv::app
