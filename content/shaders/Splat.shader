{
  "name": "Splat",
  "queue": "Overlay",
  "properties": {"_MainTex": "white", "_GlyphTex": "transparent", "_Color": [1, 1, 1, 1], "_Visibility": 0, "_Tint": [0, 0, 0, 0]},
  "passes": [
    {"name": "UI", "vertex": "UI.vert", "fragment": "Splat.frag", "blend": "Alpha", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
