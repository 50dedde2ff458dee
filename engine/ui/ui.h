#pragma once
// The retained UI (canvases, laid-out rectangles, images, labels, buttons, sliders,
// toggles, the touch controls) and the immediate overlay.

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/estimated_text_metrics.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/modal_panel.h"
#include "engine/ui/overlay.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/touch_look_area.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
