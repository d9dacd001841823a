// Physics may use core and Bullet: nothing here may be reported.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Env.h"
