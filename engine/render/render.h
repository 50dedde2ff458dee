#pragma once
// The render module: meshes, materials, lights, cameras, render textures, image
// effects, text, and the RenderSystem that draws them (OpenGL ES 3, or nothing when
// headless).

#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/image_effect.h"
#include "engine/render/image_io.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
