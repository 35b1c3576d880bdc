#pragma once

// Installs the forms of the report subsystem where the framework and the
// global procedures call them, for a program that offers reports:
//   - glReport (without the separate report program) opens the launcher glrepo,
//     which the table of forms opens by name ("glrepo", its one argument the
//     launcher's parameter);
//   - the report choice of the overview forms (frmuebersicht9) and of the
//     report parameter forms is gltorepoaw;
//   - the export dialog of the report parameter forms is glrepoexpo, their
//     chart window glrepografik.
// berichteAbmelden takes them back (tests, the end of a program).
void berichteAnmelden();
void berichteAbmelden();
