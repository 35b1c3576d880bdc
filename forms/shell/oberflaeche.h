#pragma once

// Installs what the procedures of the global library show on the screen of
// a desktop program: glbalken as the progress window, the screen's bell,
// the error report with its preview, the calendar form of the calendar
// buttons and the review list of corrected stamps. The services of
// platform/ui (interaction, form runner, transient text, desktop) are
// installed by the program itself.
void shellOberflaecheAnmelden();
