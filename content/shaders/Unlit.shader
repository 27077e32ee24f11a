{
  "name": "Unlit",
  "queue": "Geometry",
  "keywords": ["USE_VERTEX_COLOR", "USE_INVERT"],
  "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "white", "_MainTex_ST": [1, 1, 0, 0]},
  "passes": [
    {"name": "Forward", "vertex": "Unlit.vert", "fragment": "Unlit.frag", "blend": "Off", "cull": "Back"}
  ]
}
