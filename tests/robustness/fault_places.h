// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Ways to make the data directory refuse writes, for the fault tests. Each returns an empty
// text when done, else why it could not be done, so that a test can skip with the reason.
// Mounts are made in a mount namespace of the test process's own and vanish with it.
namespace marvek::robustness {

// A tmpfs of `kilobytes` on the empty directory `dir` (needs root).
QString mountTinyFilesystem(const QString& dir, int kilobytes);
// Fills the filesystem of `dir` with the file `filler` until no byte more fits.
QString fillFilesystem(const QString& filler);

// No file can be created or replaced in `dir` any more: a read-only bind mount for root,
// whom permissions do not stop, the directory's mode for anyone else.
QString makeReadOnly(const QString& dir);
QString makeWritable(const QString& dir);

// Unmounts whatever was mounted on `dir`.
void unmount(const QString& dir);

// Whether a new file of a few bytes can be written into `dir` now.
bool canWriteInto(const QString& dir);

}  // namespace marvek::robustness
