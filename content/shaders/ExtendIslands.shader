{
  "name": "ExtendIslands",
  "queue": "Overlay",
  "properties": {"_MainTex": "transparent", "_UVIslands": "black", "_OffsetUV": 1},
  "passes": [
    {"name": "Extend", "vertex": "Blit.vert", "fragment": "ExtendIslands.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
