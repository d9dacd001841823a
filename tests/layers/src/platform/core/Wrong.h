#pragma once
// A core header reaching into physics: the layer check must refuse it.
#include "platform/physics/Rigidbody.h"
