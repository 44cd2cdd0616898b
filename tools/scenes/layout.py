"""Where things are in the gameplay scene: the one map every module places its objects by.

Metres, y up, z north. The village lies south of the river (z < 16), the garden north of it
(z > 28); the river runs east-west between. Positions are (x, y, z) on the ground.
"""

# The river's banks; its water blocks walking, so the boat is the only way across.
RIVER_Z = 22
RIVER_SOUTH_BANK = 16
RIVER_NORTH_BANK = 28

# Village houses: id -> (position, yaw, wall colour or None for the model's own).
HOUSES = {
    "house1": ((-7, 0, 5), 15, None),
    "house2": ((7, 0, 10), -20, "#f4e0c0"),
    "house3": ((-14, 0, -6), 70, "#e8d0b0"),
    "house4": ((15, 0, -5), -80, "#f0d8c8"),
    "house5": ((-21, 0, 9), 100, "#ead8b8"),
    "house6": ((21, 0, 7), -100, "#f2e4cc"),
    "house7": ((-6, 0, -17), 0, "#e4d4bc"),
    "house8": ((9, 0, -19), 10, "#f0dcc4"),
}
TREES = [((-11, 0, 11), 1.0), ((-2, 0, 14), 1.2), ((12, 0, 2), 1.0), ((16, 0, -12), 1.3), ((-18, 0, 2), 1.1),
         ((4, 0, -12), 0.9), ((-27, 0, -4), 1.2), ((27, 0, -2), 1.1), ((-14, 0, -24), 1.0), ((20, 0, -26), 1.2),
         ((-30, 0, 14), 1.3), ((30, 0, 13), 1.0)]

PLAYER_START = (0, 0, -4)

# The boat crosses at x = 3: it waits in the water by the village bank and is moved to the garden
# bank by the trip. Its spot reaches past either bank, so the player can step onto it from land.
BOAT_VILLAGE = (3, 0.05, 18.5)
BOAT_GARDEN = (3, 0.05, 25.5)
# Where the player lands in the garden: just off the boat's spot, so the spot is entered anew.
GARDEN_LANDING = (3, 0, 30.5)

# The garden: its way in, and six patches in two rows.
GARDEN_CENTRE = (0, 0, 43)
GARDEN_ENTRANCE = (3, 0, 33.5)
PATCHES = [(-8, 0, 39), (0, 0, 39), (8, 0, 39), (-8, 0, 47), (0, 0, 47), (8, 0, 47)]

# Installed objects and the spots that install them, near houses (panels, collectors) and in the
# open fields south of the village (turbines, which need wind). The first of each kind is the free
# one of levels 3, 4 and 7; the other four are bought in levels 5, 6 and 8.
SOLAR_PANELS = [(-3.5, 0, 6.5), (3.5, 0, 11.5), (-11, 0, -8), (12, 0, -8), (-18, 0, 11.5)]
WATER_COLLECTORS = [(-10, 0, 3), (17.5, 0, 9.5), (-9.5, 0, -16), (12.5, 0, -17), (-16.5, 0, -3)]
WIND_TURBINES = [(-24, 0, -32), (-12, 0, -36), (0, 0, -38), (12, 0, -36), (24, 0, -32)]

# Level 1: nine buckets scattered about the village, and the place where they are set out.
BUCKETS = [(4, 0, -2), (-4, 0, -8), (10, 0, 4), (-12, 0, 6), (6, 0, 14), (-3, 0, 12), (18, 0, -10),
           (-19, 0, -12), (1, 0, -25)]
BUCKET_PLACE = (0, 0, 4)
# Where the nine set-out buckets stand: three by three in the place zone.
BUCKETS_PLACED = [(BUCKET_PLACE[0] + dx, 0, BUCKET_PLACE[2] + dz) for dz in (-1, 0, 1) for dx in (-1, 0, 1)]

# Level 3: the rain-water collector shown in its six parts, in the village square.
COLLECTOR_LESSON = (0, 0, -11)
# Its parts, one to stand by each, in two columns of three (clear of the tree to the east), in the
# order of the part kinds: catcher, first-flush drum, pipes, filter, tank, platform.
COLLECTOR_PARTS = [(COLLECTOR_LESSON[0] + dx, 0, COLLECTOR_LESSON[2] + dz)
                   for dz, dx in [(4, -2.2), (4, 2.2), (0, -2.2), (0, 2.2), (-4, -2.2), (-4, 2.2)]]

# Levels 4 and 7: the neighbours, each by a house.
NEIGHBOUR_LEVEL4 = ((-10.5, 0, -2.5), 160)
NEIGHBOUR1_LEVEL7 = ((11.5, 0, -2), 200)
NEIGHBOUR2_LEVEL7 = ((-15.5, 0, 6.5), 120)

# The minimap's camera looks straight down on all of this.
MAP_CENTRE = (0, 60, 6)
MAP_HALF_SIZE = 46
