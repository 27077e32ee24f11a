{
  "name": "UI",
  "queue": "Overlay",
  "properties": {"_MainTex": "white", "_GlyphTex": "transparent"},
  "passes": [
    {"name": "UI", "vertex": "UI.vert", "fragment": "UI.frag", "blend": "Alpha", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
