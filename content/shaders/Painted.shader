{
  "name": "Painted",
  "queue": "Geometry",
  "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "white", "_MainTex_ST": [1, 1, 0, 0], "_MaskTexture": "transparent"},
  "passes": [
    {"name": "Forward", "vertex": "Unlit.vert", "fragment": "Painted.frag", "blend": "Off", "cull": "Back"}
  ]
}
