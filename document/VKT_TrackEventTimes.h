// The times of one track's events, read from the file image in place: what the manual beats need
// of a track (the note starts to align tapped beats with, every event's time to re-time them).
#pragma once

#include <vector>

// Reads the track chunk at OffsetInFileOfTrackChunk of the image up to its end-of-track event (or
// to the end of its chunk or of the image, whichever comes first). Appends to *pEventTimes (when
// given) every event's time from the start, the end of track included, and to *pNoteStarts (when
// given) the time of every note-on whose velocity is not 0. A chunk that cannot be read throws
// VKTException, as every reader of the image does.
void VKT_ReadTrackEventTimes(const unsigned char* pData, int NBytes, int OffsetInFileOfTrackChunk,
                             std::vector<int>* pEventTimes, std::vector<int>* pNoteStarts);
