#pragma once

// Removes the folder path and everything in it, folders inside to a depth of
// kRemovalDepth, following no symbolic link (a link is removed, not what it
// leads to). Makes only async-signal-safe calls, so a signal handler may use
// it; what cannot be removed is left, and the folder with it.
void removeFolderWithContents(const char* path);

// How many folders deep removeFolderWithContents goes.
constexpr int kRemovalDepth = 8;
