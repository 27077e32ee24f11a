{
  "name": "Blit",
  "queue": "Overlay",
  "passes": [
    {"name": "Copy", "vertex": "Blit.vert", "fragment": "Blit.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
