// drawing's own detail.
#pragma once
