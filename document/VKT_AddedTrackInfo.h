// The record of a track added to the document after loading. No operation adds tracks, so the
// document's list of them stays empty and the record holds nothing.
#pragma once

struct VKT_AddedTrackInfo {};
