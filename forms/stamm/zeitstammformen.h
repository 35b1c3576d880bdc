#pragma once

// Enters the master forms of the time accounting in the table of forms
// (stammformenAnmelden calls it).
void zeitstammformenAnmelden();
