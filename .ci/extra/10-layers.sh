# The libraries form a chain without cycles, and no include goes upward.
set -euo pipefail
python3 scripts/check-layers
