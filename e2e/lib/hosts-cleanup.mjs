// Removes every hosts entry a test added, for a run that ended early.
import { removeHosts } from "./hosts.mjs";

removeHosts();
