#pragma once

namespace vz::kl {

// Makes the toolbar classes of the project library known by name (tbbuchen,
// tbbuchenohne, tbrecherche; tbstammdaten1 and tbstammdatenohneblättern are
// the classes of klassen/gltoolba). The application object calls it when it
// is made; calling it again changes nothing.
void projektToolbarsAnmelden();

} // namespace vz::kl
