#pragma once

namespace vz {

// What every program of the system sets up before anything else runs (each
// executable in apps/ calls it at start-up through apps/prozessstart.cpp,
// which apps/CMakeLists.txt links into every one): a write past the
// file-size limit (RLIMIT_FSIZE) fails with EFBIG and is reported as that
// write's error, like a full disk, instead of the signal SIGXFSZ ending the
// process.
void prozessStart();

} // namespace vz
