"""The town's colours (RGB 0..1). Walls warm off-whites, sand and pastels; a few saturated roofs;
police navy, white and blue only on police things; the signal orange of checkpoints nowhere."""

GRASS = (0.36, 0.54, 0.30)
ROAD = (0.26, 0.26, 0.28)
PAVEMENT = (0.72, 0.71, 0.68)
KERB = (0.88, 0.87, 0.84)
CONCRETE = (0.66, 0.66, 0.64)
TARMAC = (0.30, 0.30, 0.32)

WHITE = (0.95, 0.94, 0.91)
CREAM = (0.96, 0.92, 0.82)
SAND = (0.93, 0.83, 0.64)
PEACH = (0.96, 0.80, 0.68)
MINT = (0.78, 0.90, 0.80)
SKY_PASTEL = (0.78, 0.86, 0.94)
LEMON = (0.97, 0.92, 0.66)
PINK = (0.97, 0.80, 0.86)
LILAC = (0.70, 0.50, 0.76)
BRICK = (0.72, 0.38, 0.30)
STONE = (0.87, 0.83, 0.74)

ROOF_HOME = (0.62, 0.22, 0.20)  # terracotta: only the family home
ROOF_SLATE = (0.36, 0.42, 0.52)
ROOF_MOSS = (0.34, 0.46, 0.30)
ROOF_BROWN = (0.46, 0.32, 0.24)
ROOF_PLUM = (0.44, 0.26, 0.36)
ROOF_SCHOOL = (0.24, 0.34, 0.50)
ROOF_GREY = (0.48, 0.50, 0.52)

POLICE_NAVY = (0.09, 0.16, 0.34)
POLICE_BLUE = (0.12, 0.36, 0.90)
POLICE_WHITE = (0.96, 0.96, 0.97)

GLASS = (0.52, 0.72, 0.86)
GLASS_DARK = (0.22, 0.30, 0.38)
GLASS_IN = (0.70, 0.86, 0.96)  # the daylight seen through a window from inside
FRAME = (0.96, 0.96, 0.94)
DOOR_WOOD = (0.46, 0.28, 0.16)
WOOD = (0.60, 0.42, 0.26)
WOOD_LIGHT = (0.78, 0.62, 0.42)
WOOD_DARK = (0.36, 0.24, 0.16)
STEEL = (0.70, 0.72, 0.75)
DARK_STEEL = (0.32, 0.34, 0.37)
BLACK = (0.10, 0.10, 0.11)
FABRIC_RED = (0.70, 0.22, 0.22)
FABRIC_BLUE = (0.26, 0.40, 0.66)
FABRIC_GREEN = (0.32, 0.54, 0.40)
FABRIC_GREY = (0.56, 0.58, 0.62)
LAMP = (1.0, 0.95, 0.78)

TRUNK = (0.42, 0.30, 0.20)
LEAVES = [(0.30, 0.52, 0.28), (0.38, 0.58, 0.30), (0.26, 0.46, 0.30), (0.44, 0.60, 0.32)]
HEDGE = (0.26, 0.44, 0.24)
WATER = (0.30, 0.55, 0.72)
