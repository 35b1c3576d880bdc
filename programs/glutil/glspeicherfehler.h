#pragma once

namespace vz::db {
struct Error;
} // namespace vz::db

// Reports the refusal of a save the way glTableUpdate does (programs/glutil/
// gltable.h), for a unit that saves through Session::tableUpdate itself and
// answers the refusal: 1884 with its own text ("Ein Datensatz mit diesem
// Schlüssel ist bereits angelegt !"), a check that ran inside the save (1539)
// by its message alone once no level is open, any other error with
// glDatenfehler. Call it after the level was rolled back.
void glSpeicherfehlerMelden(vz::db::Error fehler);
