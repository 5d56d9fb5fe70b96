#pragma once
// POSITION: an opaque place in a framework collection.

struct CorvanePosition_;
using POSITION = CorvanePosition_*;
