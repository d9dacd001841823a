// Game code reaching past the engine layer: each include must be refused.
#include <SDL.h>
#include <btBulletDynamicsCommon.h>
#include <curl/curl.h>
#include <recastnavigation/DetourCrowd.h>
